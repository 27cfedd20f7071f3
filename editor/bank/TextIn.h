#pragma once

#include "BaseFormUnit.h"

#include <QPointer>
#include <memory>

namespace Ui {
class TfmTextIn;
}

// "Ввод текста": a text to write or change, in a memo filling the form. "Готово" hands the
// text to the data module (dm->TextInResult, dm->TextInAccepted set) and closes; "Выход"
// closes and hands nothing. The form has no buttons in its title bar and frees itself when
// it closes.
class TfmTextIn : public TBaseForm
{
    Q_OBJECT

public:
    explicit TfmTextIn(QWidget* owner = nullptr);
    ~TfmTextIn() override;

    // Creates fmTextIn with owner when there is none, shows text in its memo, clears
    // dm->TextInAccepted and shows the form modally; answers dm->TextInAccepted.
    static bool Execute(QWidget* owner, const QString& text);

private:
    void bOkClick();

    std::unique_ptr<Ui::TfmTextIn> ui;
};

extern QPointer<TfmTextIn> fmTextIn;
