#pragma once
#include <QString>

#include "platform/report/ReportControl.h"

namespace rd {

// A control of the grid report layouts (drSingleTable, drMultiTable), in
// their text font.
ReportControl LayoutControl(ReportControl::Kind kind, const QString& name, int left, int top,
                            int width, int height, bool visible);

}  // namespace rd
