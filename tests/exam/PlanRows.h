#pragma once

#include "TestComposition.h"

// Plans of a test for the suites, all of level 1.
namespace planrows {

inline TDoc doc(int code, int questCnt, int selQuest, int group)
{
    TDoc d;
    d.DocCode = code;
    d.DocLevel = 1;
    d.QuestCnt = questCnt;
    d.SelQuest = selQuest;
    d.Group = group;
    return d;
}

inline TTema tema(int code, QList<TDoc> docs)
{
    TTema t;
    t.TemaCode = code;
    t.TemaLevel = 1;
    t.Docs = std::move(docs);
    return t;
}

} // namespace planrows
