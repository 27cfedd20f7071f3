#pragma once

#include "BaseFormUnit.h"
#include "HtmlView.h"
#include "ViewerWindow.h"

#include <QPointer>
#include <memory>

class LibViewControls;
namespace Ui {
class TfmViewLib;
}

// The library browser: a modeless HTML browser over the document library with a history of
// the last 6 pages, find on the page, a button to the library catalogue (LibIndexFile) and
// one to the "Index.htm" of the shown document's folder. It keeps its window bounds per user.
// At most one exists; fmViewLib holds it and is cleared whenever it is destroyed, by its
// closing or together with its owner. Documents are opened through OpenLibRef and
// showCatalog.
class TfmViewLib : public ViewerWindow<TBaseForm, TfmViewLib>
{
    Q_OBJECT

public:
    explicit TfmViewLib(QWidget* owner = nullptr);
    ~TfmViewLib() override;

    HtmlView* HtmlViewer() const;

private:
    void HtmlViewerHotSpotClick(const QString& target);
    void HtmlViewerHotSpotCovered(const QString& target);
    void showInfo(const QString& text);

    std::unique_ptr<Ui::TfmViewLib> ui;
    LibViewControls* m_controls = nullptr;
};

extern QPointer<TfmViewLib> fmViewLib;
