/*
 * Tests the text in order: empty, number, range, length.
 */
#include "strict_range_validator.h"

StrictRangeValidator::~StrictRangeValidator() = default;

QValidator::State StrictRangeValidator::validate(QString& input, int& /*pos*/) const
{
    if (input.isEmpty())
        return Acceptable;
    bool ok = false;
    const int value = input.toInt(&ok, 10);
    if (!ok)
        return Invalid;
    // As unsigned, a negative value turns huge and fails the same test: -1 becomes 4294967295.
    if (static_cast<unsigned>(value) > 2000u)
        return Invalid;
    return input.size() <= 4 ? Acceptable : Invalid;
}
