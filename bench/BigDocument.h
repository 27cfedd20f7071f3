/*
 * Builds and reads a Firebird question bank with one large document. fill() runs once on a bank
 * holding the Tema, Doc, TemaDoc and Quest tables. It adds the theme, the two documents and their
 * links, generates the items on the server in one execute block, then writes the pictures by key,
 * all in one transaction. fetchWithoutPictures() then times a select of document 1 on the caller's
 * transaction, using Where to pick and order the rows.
 */
#pragma once

// One large document of the question bank: theme 1/1 with documents 1/1 and 2/1, document 1
// holding 100 000 items, 1 000 of them with a 200 KB picture (every hundredth item).
#include "FbStatement.h"
#include "FbTransaction.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

namespace bench {

constexpr int Items = 100000;
constexpr int Pictures = 1000;
constexpr int PictureBytes = 200 * 1024;

inline const char* const Where =
    " where TemaCode = :TemaCode and DocCode = :DocCode and TemaLevel = :TemaLevel and DocLevel "
    "= :DocLevel order by RazdCode, GlavaCode, ParaCode, QuestCode";

inline QByteArray picture(int seed)
{
    // Every byte is written below, so the buffer starts uninitialized.
    QByteArray bytes(PictureBytes, Qt::Uninitialized);
    for (int i = 0; i < PictureBytes; ++i)
        bytes[i] = char((i * 13 + seed + i / 509) & 0xFF);
    return bytes;
}

inline void fill(fb::Database* db)
{
    fb::Transaction tr(db);
    tr.start();
    for (const char* sql :
         {"insert into Tema values (1, 1, 'Тема')",
          "insert into Doc (DocCode, DocLevel, "
          "DocName) values (1, 1, 'Правила')",
          "insert into Doc (DocCode, DocLevel, DocName) values (2, 1, 'Другой')",
          "insert into TemaDoc values (1, 1, 1, 1)", "insert into TemaDoc values (1, 1, 2, 1)"})
        fb::executeImmediate(&tr, QString::fromUtf8(sql));
    // The loop runs inside the server, so 100 000 rows cost one statement. An item whose key is a
    // multiple of Items / Pictures = 100 gets a PictFile and a PictComment; every other item gets
    // nulls.
    fb::executeImmediate(
        &tr, QStringLiteral(
                 "execute block as declare i integer = 1; begin while (i <= %1) do begin "
                 "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, "
                 "DocLevel, RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText, "
                 "HelpFile, PictFile, PictComment) values (:i, 1, 1, 1, 1, 1, mod(:i, 7) + 1, "
                 "mod(:i, 5) + 1, mod(:i, 3) + 1, :i, mod(:i, 4) + 1, 'Вопрос ' || :i || ': "
                 "какое из перечисленных требований относится к порядку допуска персонала к "
                 "самостоятельной работе на объекте?', 'rules/part' || mod(:i, 9) || '.htm#p' "
                 "|| :i, iif(mod(:i, %2) = 0, '.png', null), iif(mod(:i, %2) = 0, 'Схема ' || "
                 ":i, null)); i = i + 1; end end")
                 .arg(Items)
                 .arg(Items / Pictures));
    fb::Statement put(&tr);
    put.prepare("update Quest set PictBody = :Body where SysQuestCode = :Code");
    // Steps of 100 from 100 to 100 000 give 1 000 updates, exactly the rows the block marked with
    // a picture.
    for (int code = Items / Pictures; code <= Items; code += Items / Pictures) {
        put.setParam("Body", picture(code));
        put.setParam("Code", code);
        put.execute();
    }
    tr.commit();
}

// The time, in nanoseconds, of the Firebird layer fetching the items of document 1 with every
// column but the picture and reading every value.
inline qint64 fetchWithoutPictures(fb::Transaction* tr)
{
    QElapsedTimer t;
    t.start();
    fb::Statement st(tr);
    st.prepare(QStringLiteral("select SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, "
                              "DocLevel, RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, "
                              "QuestText, HelpFile, PictFile, PictComment from Quest") +
               QString::fromLatin1(Where));
    // All four named parameters of Where are set to 1, meaning theme 1/1 and document 1/1.
    for (const char* p : {"TemaCode", "DocCode", "TemaLevel", "DocLevel"})
        st.setParam(QString::fromLatin1(p), 1);
    st.execute();
    int rows = 0;
    while (st.fetch()) {
        ++rows;
        for (int c = 0; c < st.columnCount(); ++c)
            if (!st.isNull(c))
                st.value(c);
    }
    // A wrong row count aborts, so no time is ever reported for a partial fetch.
    if (rows != Items)
        qFatal("fetched %d rows", rows);
    return t.nsecsElapsed();
}

} // namespace bench
