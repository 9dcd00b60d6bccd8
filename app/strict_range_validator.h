// Parameter edits: empty, or a whole number 0..2000 written in at most four
// characters. Answers only Acceptable or Invalid, so the edit refuses any
// keystroke that would leave an unusable text.
#ifndef STRICT_RANGE_VALIDATOR_H
#define STRICT_RANGE_VALIDATOR_H

#include <QValidator>

class StrictRangeValidator : public QValidator
{
public:
    using QValidator::QValidator;
    ~StrictRangeValidator() override;
    State validate(QString& input, int& pos) const override;
};

#endif
