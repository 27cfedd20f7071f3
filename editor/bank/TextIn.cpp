/*
 * Shows a text in a memo and hands the edited text back through the data module. FormCreate clears
 * the accepted flag, so only bOkClick sets it, together with the text, before closing.
 */
#include "TextIn.h"
#include "ui_TextIn.h"

#include "dmMain.h"

QPointer<TfmTextIn> fmTextIn;

TfmTextIn::TfmTextIn(QWidget* owner, const QString& text)
    : TBaseForm(owner), ui(std::make_unique<Ui::TfmTextIn>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ui->mText->setPlainText(text);
    connect(ui->bOk, &QPushButton::clicked, this, &TfmTextIn::bOkClick);
    connect(ui->bExit, &QPushButton::clicked, this, &QWidget::close);
    finishCreate();
}

TfmTextIn::~TfmTextIn() = default;

bool TfmTextIn::Execute(QWidget* owner, const QString& text)
{
    executeForm(fmTextIn, owner, text);
    // The answer is read from the data module's flag, because the form frees itself on close.
    return dm->TextInAccepted;
}

void TfmTextIn::FormCreate()
{
    dm->TextInAccepted = false;
}

void TfmTextIn::bOkClick()
{
    dm->TextInResult = ui->mText->toPlainText();
    dm->TextInAccepted = true;
    close();
}
