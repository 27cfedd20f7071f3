#pragma once

#include "DBEdit.h"

// A DBEdit for numbers: right-aligned, and text that is not a number is refused (with the
// conversion message when the edit is left) even when the field itself holds text.
class DBNumberEdit : public DBEdit
{
    Q_OBJECT

public:
    explicit DBNumberEdit(QWidget* parent = nullptr);

protected:
    QVariant valueOfText(const QString& text, QString* error) const override;
};
