#pragma once

// The question types the item editor keeps of its items as the user moves and edits: the
// type the current item had when its edit began, its type now (chosen in the type column
// during an edit), and the type of the item current before the last move, which a new item
// starts with. A post whose type differs from the type its edit began with takes the item's
// answers with it (AnswerRules.h: questTypeChanged).
class QuestTypes
{
public:
    // The current item's type now: the answer page shown follows it.
    int current() const { return m_current; }

    // Before the cursor leaves an item, and before an insert: that item's stored type (0 for
    // no item).
    void leave(int stored) { m_previous = stored; }
    // The type a new item starts with: the type of the item current when it was inserted,
    // a choice item where there was none or it was stored with 0.
    int forNewItem() const;

    // On every data change: the type in the current record. Outside an edit it is where the
    // next edit starts, unless a changed type still waits for its post.
    void follow(int type, bool editing);
    // A type chosen in the type column; false when it changes nothing (the item's own type,
    // a stored 0 being a choice item).
    bool choose(int chosen);
    // Whether the current item's type was changed since its edit began.
    bool changed() const;
    // After a post or a cancel: type is the item's type and where its next edit starts.
    void restart(int type);

private:
    int m_atEditStart = 0;
    int m_current = 0;
    int m_previous = 0;
    bool m_changed = false;
};
