/*
 * Chooses a library document and one of its anchors as a test item's link. Each finished parse of
 * the viewer recomputes the reference from the shown file and refills the anchor list. Selecting
 * adds the first selected anchor and writes the result into HELPFILE of the item, when that item
 * is in edit. The form keeps no state besides the item and the last reference computed.
 */
#include "SelectLibFile.h"
#include "ui_SelectLibFile.h"

#include "DataSetBase.h"
#include "Dialogs.h"
#include "Field.h"
#include "Host.h"
#include "LibRefPath.h"
#include "LibViewControls.h"

#include <QScrollBar>

QPointer<TfmSelectLibFile> fmSelectLibFile;

namespace {

QString libraryFolder()
{
    // Empty when there is no host, and libRefForPath then gets an empty folder.
    return host() ? host()->paths().LibDir : QString();
}

} // namespace

TfmSelectLibFile::TfmSelectLibFile(QWidget* owner, data::DataSetBase* item)
    : TBaseForm(owner), ui(std::make_unique<Ui::TfmSelectLibFile>()), m_item(item)
{
    ui->setupUi(this);
    setModal(false);
    // Only the viewer pane stretches, so widening the form widens the document and leaves the
    // anchor list at its width.
    ui->Splitter1->setSizes({121, 679});
    ui->Splitter1->setStretchFactor(0, 0);
    ui->Splitter1->setStretchFactor(1, 1);
    keepSplitter(1, ui->Splitter1, 0);

    HtmlView* view = ui->HtmlViewer;
    m_controls = new LibViewControls(
        view, {ui->sbtBack, ui->sbtForward, ui->sbtSearch, ui->sbtCatalog, ui->sbtIndex},
        ui->ProgressBar, this);
    connect(view, &HtmlView::progress, this, [this](HtmlView::ProgressStage stage, int) {
        // The anchors of the previous document go as loading starts, so none of them can be
        // clicked during the load.
        if (stage == HtmlView::ProgressStage::Start)
            HtmlViewerParseBegin();
    });
    connect(view, &HtmlView::parseEnd, this, &TfmSelectLibFile::HtmlViewerParseEnd);
    connect(ui->lbTags, &QListWidget::itemClicked, this, &TfmSelectLibFile::lbTagsClick);
    connect(ui->bSelect, &QPushButton::clicked, this, &TfmSelectLibFile::bSelectClick);
    connect(ui->bNoSelect, &QPushButton::clicked, this, &TfmSelectLibFile::bNoSelectClick);
    connect(ui->bExit, &QPushButton::clicked, this, &QWidget::close);

    finishCreate();
}

TfmSelectLibFile::~TfmSelectLibFile() = default;

TfmSelectLibFile* TfmSelectLibFile::ShowAt(QWidget* owner, data::DataSetBase* item,
                                           const QString& location)
{
    TfmSelectLibFile* chooser = showForm(fmSelectLibFile, owner, item);
    // Loaded even when the form already existed, so every call moves the view to location.
    chooser->ui->HtmlViewer->loadFile(location);
    return chooser;
}

void TfmSelectLibFile::HtmlViewerParseBegin()
{
    ui->lbTags->clear();
}

void TfmSelectLibFile::HtmlViewerParseEnd()
{
    // A file outside the library gives an empty reference, which bSelectClick refuses.
    m_reference = libRefForPath(ui->HtmlViewer->currentFile(), libraryFolder()).value_or(QString());
    // Cleared again so that the new anchors never join old ones when no Start stage came before
    // this parse end.
    ui->lbTags->clear();
    ui->lbTags->addItems(ui->HtmlViewer->anchors());
}

void TfmSelectLibFile::lbTagsClick()
{
    if (QListWidgetItem* tag = ui->lbTags->currentItem())
        ui->HtmlViewer->jumpToAnchor(QLatin1Char('#') + tag->text());
}

void TfmSelectLibFile::bNoSelectClick()
{
    // With no selection, the next select writes the document's reference without an anchor.
    ui->lbTags->clearSelection();
    ui->lbTags->setCurrentItem(nullptr);
    ui->HtmlViewer->verticalScrollBar()->setValue(0);
}

void TfmSelectLibFile::bSelectClick()
{
    if (m_reference.isEmpty()) {
        dlg::message(dlg::NoticeCaption, outsideLibraryMessage(libraryFolder()),
                     dlg::Icon::Information, dlg::Buttons::Ok, this);
        return;
    }
    QString reference = m_reference;
    const QList<QListWidgetItem*> tags = ui->lbTags->selectedItems();
    if (!tags.isEmpty())
        reference += QLatin1Char('#') + tags.first()->text();
    // m_item is a QPointer, so a dataset already deleted reads as null and gets the warning
    // instead.
    if (m_item && m_item->isEditing()) {
        m_item->fieldByName(QStringLiteral("HELPFILE")).setAsString(reference);
    } else {
        dlg::message(dlg::WarningCaption,
                     QStringLiteral("Включите режим редактирования текстового задания"),
                     dlg::Icon::Information, dlg::Buttons::Ok, this);
    }
}
