#pragma once

// The content program's host and data module over a bank, as its forms find them when they
// run in the program: the question bank connected, the access level 1. For the benchmarks
// of the content program's forms only (it needs the program's library).
#include "EditorHost.h"
#include "FreshDb.h"
#include "dmMain.h"

namespace bench {

class EditorSession
{
public:
    explicit EditorSession(const QString& bankPath)
    {
        setHost(&m_host);
        dm = &m_module;
        FreshDb::attach(dm->DB_BTZ, bankPath);
        CurLevel = 1;
    }
    ~EditorSession()
    {
        dm = nullptr;
        setHost(nullptr);
    }
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

private:
    EditorHost m_host;
    Tdm m_module;
};

} // namespace bench
