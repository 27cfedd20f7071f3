#pragma once

#include "Application.h"
#include "FreshDb.h"
#include "Main.h"
#include "TesterHost.h"
#include "dmMain.h"

#include <QDir>
#include <QTemporaryDir>

// The testing program's main form and data module in the test process, as its start-up
// builds them, with the user's configuration and temporary folders moved into a private
// folder so nothing outside the test is touched.
class TesterFixture
{
public:
    TesterFixture()
    {
        static QTemporaryDir home;
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
        qputenv("TMPDIR", (home.path() + QStringLiteral("/tmp")).toUtf8());
        qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
        QDir().mkpath(home.path() + QStringLiteral("/tmp"));
        setApplicationTitle(QStringLiteral("DODO - Модуль тестирования"));
        setHost(&testerHost);
        dm = new Tdm;
        fmMain = new TfmMain;
    }
    ~TesterFixture()
    {
        delete fmMain;
        delete dm;
        setHost(nullptr);
    }
    TesterFixture(const TesterFixture&) = delete;
    TesterFixture& operator=(const TesterFixture&) = delete;

    FreshDb fresh;
    TesterHost testerHost;
};
