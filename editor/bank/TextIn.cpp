#include "TextIn.h"
#include "ui_TextIn.h"

#include "dmMain.h"

QPointer<TfmTextIn> fmTextIn;

TfmTextIn::TfmTextIn(QWidget* owner) : TBaseForm(owner), ui(std::make_unique<Ui::TfmTextIn>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    connect(ui->bOk, &QPushButton::clicked, this, &TfmTextIn::bOkClick);
    connect(ui->bExit, &QPushButton::clicked, this, &QWidget::close);
    finishCreate();
}

TfmTextIn::~TfmTextIn() = default;

bool TfmTextIn::Execute(QWidget* owner, const QString& text)
{
    if (!fmTextIn)
        fmTextIn = new TfmTextIn(owner);
    fmTextIn->ui->mText->setPlainText(text);
    dm->TextInAccepted = false;
    fmTextIn->exec();
    return dm->TextInAccepted;
}

void TfmTextIn::bOkClick()
{
    dm->TextInResult = ui->mText->toPlainText();
    dm->TextInAccepted = true;
    close();
}
