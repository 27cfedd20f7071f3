/*
 * A fixed-size search dialog whose Find button stores the typed text in FindString and closes it;
 * Execute runs the dialog modally and hands that text back.
 */
#include "Find.h"
#include "ui_Find.h"

#include "QuestSearch.h"

QString FindString;
QPointer<TfmFind> fmFind;

TfmFind::TfmFind(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TfmFind>())
{
    ui->setupUi(this);
    setFixedSize(230, 150);
    ui->edCode->setMaxLength(bank::FindTextLength);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(ui->bFind, &QPushButton::clicked, this, &TfmFind::bFindClick);
    connect(ui->bCancel, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

TfmFind::~TfmFind() = default;

QString TfmFind::Execute(QWidget* owner)
{
    TfmFind dialog(owner);
    // fmFind points at the dialog on the stack only while it exists, and the QPointer becomes null
    // once the dialog is destroyed on return.
    fmFind = &dialog;
    dialog.exec();
    return FindString;
}

void TfmFind::FormCreate()
{
    FindString.clear();
}

void TfmFind::bFindClick()
{
    FindString = ui->edCode->text();
    if (!FindString.isEmpty())
        accept();
}
