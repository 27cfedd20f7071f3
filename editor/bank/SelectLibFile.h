#pragma once

#include "BaseFormUnit.h"

#include <QPointer>
#include <memory>

class LibViewControls;
namespace data {
class DataSetBase;
}
namespace Ui {
class TfmSelectLibFile;
}

// "Выбор раздела в документе": a library view in which the author picks a document and a
// section (an anchor, listed on the left) for a test item's link. "Выбрать" writes the
// reference (the document's path relative to LibDir, with "#" and the anchor when one is
// selected) into HELPFILE of the item being edited and leaves the chooser open for another
// pick; a document outside LibDir has no reference and is refused with a message.
// Modeless; at most one exists (fmSelectLibFile), owned by the item editor.
class TfmSelectLibFile : public TBaseForm
{
    Q_OBJECT

public:
    // item: the dataset whose current record takes the reference.
    TfmSelectLibFile(QWidget* owner, data::DataSetBase* item);
    ~TfmSelectLibFile() override;

    // Shows fmSelectLibFile (made with owner and item when there is none) and loads location
    // (a file with an optional "#anchor").
    static TfmSelectLibFile* ShowAt(QWidget* owner, data::DataSetBase* item,
                                    const QString& location);

    // The shown document's reference, without anchor; empty outside the library.
    QString reference() const { return m_reference; }

private:
    void bSelectClick();
    void bNoSelectClick();
    void lbTagsClick();
    void HtmlViewerParseBegin();
    void HtmlViewerParseEnd();

    std::unique_ptr<Ui::TfmSelectLibFile> ui;
    LibViewControls* m_controls = nullptr;
    QPointer<data::DataSetBase> m_item;
    QString m_reference;
};

extern QPointer<TfmSelectLibFile> fmSelectLibFile;
