#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TfmAbout;
}

// "О программе": the suite, the program's module name and the file version. Created for one
// showing (TMainFormBase::showOnce).
class TfmAbout : public QDialog
{
    Q_OBJECT
public:
    // moduleName: "Модуль управления контентом", "Модуль тестирования" or "Модуль обучения".
    TfmAbout(QWidget* owner, const QString& moduleName);
    ~TfmAbout() override;

private:
    void FormCreate();
    std::unique_ptr<Ui::TfmAbout> ui;
};
