#pragma once

#include <vector>

#include <QFontMetrics>
#include <QSize>
#include <QString>
#include <QStringList>

#include "FaceCheck.h"

// Says in plain Italian what the preview's border means and, after it, the photo's faults; the
// first line says what to do first.
QStringList FramingAdvice(const FaceReport& report);

// The photo's faults in a few words for the line beside the preview: the first, and an ellipsis
// for more; empty for none.
QString FaultsInBrief(const std::vector<PhotoFault>& faults);

// What the line beside the preview shows in a box of the given size and font: the first line, and
// the faults in brief under it where the box has room for both, word-wrapped.
QString VerdictLineText(const QString& first, const QString& faults, const QFontMetrics& metrics,
                        const QSize& box);
