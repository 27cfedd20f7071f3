/*
 * Sets up the About dialog at a fixed size with fonts given in pixels, so they do not follow the
 * point-to-pixel scaling. It then fills in the module name and the file's version.
 */
#include "About.h"
#include "ui_About.h"

#include "FileVersion.h"

namespace {
// Copies the widget's current font and changes only its size, so the family and weight set by the
// form stay.
void setPixelSize(QWidget* w, int pixels)
{
    QFont f = w->font();
    f.setPixelSize(pixels);
    w->setFont(f);
}
} // namespace

TfmAbout::TfmAbout(QWidget* owner, const QString& moduleName)
    : QDialog(owner), ui(std::make_unique<Ui::TfmAbout>())
{
    ui->setupUi(this);
    setFixedSize(315, 285);
    setPixelSize(ui->Label1, 19);
    setPixelSize(ui->Label5, 21);
    setPixelSize(ui->Label2, 19);
    for (QWidget* w : {static_cast<QWidget*>(ui->lbVer), static_cast<QWidget*>(ui->Label3),
                       static_cast<QWidget*>(ui->Label4)})
        setPixelSize(w, 16);
    ui->Label2->setText(moduleName);
    FormCreate();
}

TfmAbout::~TfmAbout() = default;

void TfmAbout::FormCreate()
{
    ui->lbVer->setText(QStringLiteral("  Версия: ") + fileVersion());
}
