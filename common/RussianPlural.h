#pragma once

#include <QString>

// The forms a Russian noun takes after a number, with the words that agree with it: one after
// 1, 21, 101 ... (not 11, 111 ...), few after 2-4, 22-24 ... (not 12-14, 112-114 ...), many
// after the rest (0, 5-20, 25-30, 111 ...). A sign does not change the form.
//     countOf(n, u"правильный ответ", u"правильных ответа", u"правильных ответов")
// gives "1 правильный ответ", "2 правильных ответа", "5 правильных ответов".
QString pluralForm(qint64 n, const QString& one, const QString& few, const QString& many);

// The number followed by its form.
QString countOf(qint64 n, const QString& one, const QString& few, const QString& many);
