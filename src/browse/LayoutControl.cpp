/*
 * Builds a report control at the given place and size, visible or hidden, always in the report
 * text font.
 */
#include "browse/LayoutControl.h"

#include "browse/ReportFonts.h"

namespace rd {

ReportControl LayoutControl(ReportControl::Kind kind, const QString& name, int left, int top,
                            int width, int height, bool visible) {
  return ReportControl{.kind = kind, .Name = name, .Left = left, .Top = top, .Width = width,
                       .Height = height, .Visible = visible, .Font = ReportFonts::Text()};
}

}  // namespace rd
