#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TSplashForm;
}

// Borderless picture shown while a program starts.
class TSplashForm : public QWidget
{
    Q_OBJECT
public:
    explicit TSplashForm(QWidget* parent = nullptr);
    ~TSplashForm() override;

private:
    std::unique_ptr<Ui::TSplashForm> ui;
};
