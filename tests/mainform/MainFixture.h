#pragma once

#include "Application.h"
#include "EditorHost.h"
#include "FreshDb.h"
#include "Main.h"
#include "ScriptedResponder.h"
#include "dmMain.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <memory>

// The content program's main form and data module in the test process, as the start-up
// sequence builds them, with the user's configuration and temporary folders moved into a
// private folder so nothing outside the test is touched.
class MainFixture
{
public:
    MainFixture()
    {
        // One private home per test process: the fresh-database templates live under its
        // temporary folder for the whole run.
        static QTemporaryDir home;
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
        qputenv("TMPDIR", (home.path() + QStringLiteral("/tmp")).toUtf8());
        qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
        QDir().mkpath(home.path() + QStringLiteral("/tmp"));
        setApplicationTitle(QStringLiteral("DODO - Модуль управления контентом"));
        setHost(&editorHost);
        dm = new Tdm;
        fmMain = new TfmMain;
    }
    ~MainFixture()
    {
        delete fmMain;
        fmMain = nullptr;
        delete dm;
        dm = nullptr;
        setHost(nullptr);
    }
    MainFixture(const MainFixture&) = delete;
    MainFixture& operator=(const MainFixture&) = delete;

    HostPaths& paths() { return editorHost.paths(); }

    FreshDb fresh;
    EditorHost editorHost;
};
