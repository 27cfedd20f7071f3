#pragma once

#include "DataSetBase.h"

#include <initializer_list>
#include <vector>

namespace data {

// Closes the datasets it is given, in the order given, when it goes out of scope: for
// datasets that may stay open only while one piece of work runs, whether it ends or throws.
class CloseGuard
{
public:
    explicit CloseGuard(std::initializer_list<DataSetBase*> dataSets) : m_dataSets(dataSets) {}
    ~CloseGuard()
    {
        for (DataSetBase* ds : m_dataSets)
            ds->close();
    }
    CloseGuard(const CloseGuard&) = delete;
    CloseGuard& operator=(const CloseGuard&) = delete;

private:
    std::vector<DataSetBase*> m_dataSets;
};

} // namespace data
