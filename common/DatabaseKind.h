#pragma once

// The three databases of the suite, numbered as the programs number them: the argument of the
// main form's CheckDB in the content and testing programs.
enum class DatabaseKind
{
    QuestionBank = 1, // DB_BTZ
    Personnel = 2,    // DB_Person
    Protocols = 3,    // DB_Prot
};
