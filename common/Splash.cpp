/*
 * Creates a frameless splash window that enlarges the first label's font, fixes its size at the
 * designed size and centres itself on the primary screen's available area.
 */
#include "Splash.h"
#include "ui_Splash.h"

#include <QGuiApplication>
#include <QScreen>

TSplashForm::TSplashForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      ui(std::make_unique<Ui::TSplashForm>())
{
    ui->setupUi(this);
    QFont font = ui->Label1->font();
    font.setPixelSize(48);
    ui->Label1->setFont(font);
    setFixedSize(size());
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TSplashForm::~TSplashForm() = default;
