/*
 * Reads the display settings once and builds the clock and the date from that one copy, placing
 * both on the application's top row relative to its extent. The application receives them by
 * Insert and keeps plain pointers to them.
 */
#include "shell/title_row_views.h"

#include "config/activation_records.h"
#include "core/record_file.h"
#include "shell/qvl_app.h"
#include "shell/title_clock.h"
#include "shell/title_date.h"

namespace qvl {

namespace {

constexpr int kClockWidth = 11;
constexpr int kDateLeft = 2;
constexpr int kDateWidth = 15;

}  // namespace

TConfigState DisplaySettings(platform::FileSystem& files) {
  RecordRead<TConfigState> read = ReadRecordFileOf<TConfigState>(files, kStateRecordFile);
  return read.record ? *read.record : DefaultConfigState();
}

void InsertTitleRowViews(TQvlApp& app) {
  const TConfigState settings = DisplaySettings(app.services().files);
  const tv::TRect extent = app.GetExtent();
  platform::Clock& clock = app.services().clock;

  auto* clockView = new TTitleClock(
      tv::TRect(extent.b.x - kClockWidth, extent.a.y, extent.b.x, extent.a.y + 1), clock, settings);
  // Both flags are needed: the left and right edges move together, so the clock stays 11 columns
  // wide. With gfGrowHiX alone it would stretch instead of moving.
  clockView->growMode = tv::gfGrowLoX | tv::gfGrowHiX;
  auto* dateView = new TTitleDate(tv::TRect(extent.a.x + kDateLeft, extent.a.y,
                                            extent.a.x + kDateLeft + kDateWidth, extent.a.y + 1),
                                  clock, settings);
  app.Insert(clockView);
  app.Insert(dateView);
  app.ClockView = clockView;
  app.DateView = dateView;
}

}  // namespace qvl
