#pragma once
// Text primitives: the blank test, character-set filters and trims, filling,
// comparisons, replacing, Boolean texts, wildcard matching and fitting a text
// to a width.
//
// Positions are 1-based. Upper and lower case mean ASCII letters only; every
// other character compares exactly. A character set holds 8-bit codes; a
// character above U+00FF is in no set.

#include <QString>

// Blank: empty, or made only of NUL, line feed, carriage return, space, comma and period.
bool stBlank(const QString& text);
bool stNotBlank(const QString& text);
