/*
 * Refuses text that toInt cannot convert, which covers overflow: 2147483647 passes, 2147483648
 * does not.
 */
#include "strict_range_validator_timer_lineedit.h"

StrictRangeValidator_timer_lineedit::~StrictRangeValidator_timer_lineedit() = default;

QValidator::State StrictRangeValidator_timer_lineedit::validate(QString& input, int& /*pos*/) const
{
    if (input.isEmpty())
        return Acceptable;
    bool ok = false;
    const int value = input.toInt(&ok, 10);
    return ok && value > 0 ? Acceptable : Invalid;
}
