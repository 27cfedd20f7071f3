#pragma once

#include <QString>

// The statements of the programme items form. Each lists either what belongs to the
// programme (EXISTS: the removal state and viewing) or what lies outside it (NOT EXISTS: the
// addition state); both variants are built once and the form takes the one of its state.
namespace progquestsql {

enum class Membership
{
    Inside, // items of the programme
    Outside // items outside it
};

struct Pair
{
    QString select;
    QString refresh;
};

// The one programme (:ProgCode, :ProgLevel) with the number of items in (outside) it.
const Pair& prog(Membership m);
// Themes with at least one item in (outside) the programme; master: the programme row.
const Pair& tema(Membership m);
// Documents linked to the theme with at least one item of the theme in (outside) the
// programme; master: the theme row.
const Pair& temaDoc(Membership m);
// The items of the theme and document in (outside) the programme; master: the document row.
const Pair& progQuest(Membership m);

// Keys (SysQuestCode, SysQuestLevel) of the work sets of an add or remove, in code order:
// the theme and document (:TemaCode, :TemaLevel, :DocCode, :DocLevel, :ProgCode, :ProgLevel),
// with :RazdCode for a section, with :RazdCode and :GlavaCode for a chapter.
const QString& docItems(Membership m);
const QString& sectionItems(Membership m);
const QString& chapterItems(Membership m);
// Every document linked to :TemaCode, :TemaLevel.
const QString& temaDocs();

} // namespace progquestsql
