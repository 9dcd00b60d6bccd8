// Millisecond-sender edits: empty, or a whole number of at least 1.
// Answers only Acceptable or Invalid.
#ifndef STRICT_RANGE_VALIDATOR_TIMER_LINEEDIT_H
#define STRICT_RANGE_VALIDATOR_TIMER_LINEEDIT_H

#include <QValidator>

class StrictRangeValidator_timer_lineedit : public QValidator
{
public:
    using QValidator::QValidator;
    ~StrictRangeValidator_timer_lineedit() override;
    State validate(QString& input, int& pos) const override;
};

#endif
