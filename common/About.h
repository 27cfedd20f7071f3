#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class TfmAbout;
}

// "О программе": the suite, the program's module name and the file version. Created for one
// showing (TMainFormBase::showOnce); fmAbout holds it while it exists.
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

extern QPointer<TfmAbout> fmAbout;
