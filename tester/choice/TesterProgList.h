#pragma once

#include "ProgList.h"

// The testing program's programme list: a read-only picker of every programme with its
// number of items ("Справочник программ обучения"). No Q_OBJECT: it is TfmProgList to
// everything that names forms.
class TTesterProgList : public TfmProgList
{
public:
    explicit TTesterProgList(QWidget* owner);
};
