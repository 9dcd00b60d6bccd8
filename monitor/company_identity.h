// The hand's company record turned into the pieces the identity texts show:
// model, serial number, versions, supply voltage and active degrees of
// freedom. A plain value type with no translation of its own; the window
// puts the labels around it.
#ifndef COMPANY_IDENTITY_H
#define COMPANY_IDENTITY_H

#include <QString>
#include <QVector>

#include "hcanbus.h"

struct CompanyIdentity {
    QString model;     // characters 0..11 of the identity text
    QString serial;    // 13 characters from position 16 (fewer or none when the text is shorter)
    QString hardware;  // "a.b.c.d"
    QString software;  // "a.b.c", with ".RCn" when the RC number is not 0
    QString voltage;   // supply voltage in whole volts (millivolts / 1000, truncated)
    QString freedom;   // number of active degrees of freedom

    // From the 48 record values, one per data byte. Values missing at the end
    // of a shorter vector read as 0.
    static CompanyIdentity from_values(const QVector<int>& values);
    // From the data bytes of a reply frame.
    static CompanyIdentity from_frame(const CanFD_Msg& frame);

    // The identity text: characters 0..29, a value outside 0..127 shown as
    // "?", ending before the first 0.
    static QString identity_text(const QVector<int>& values);
};

#endif
