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
    // text: what the memo shows at first.
    TfmTextIn(QWidget* owner, const QString& text);
    ~TfmTextIn() override;

    // Shows the form modally with text in its memo; answers whether "Готово" closed it
    // (dm->TextInAccepted).
    static bool Execute(QWidget* owner, const QString& text);

protected:
    // Clears dm->TextInAccepted: a form closed with "Выход" hands nothing.
    void FormCreate() override;

private:
    void bOkClick();

    std::unique_ptr<Ui::TfmTextIn> ui;
};

extern QPointer<TfmTextIn> fmTextIn;
