#pragma once

#include <QDate>

// The date of the next test for a test on date when the regulation asks for a new test
// after years years. Whole years: the day before date, that many calendar years on (a
// 29 February in a year without it becomes 28 February). Otherwise: date plus N - 1 days,
// N being 365 x years rounded to the nearest integer, halves to the even one. A Saturday
// or Sunday result moves back to the Friday before.
QDate CalcNextDateTime(const QDate& date, double years);
