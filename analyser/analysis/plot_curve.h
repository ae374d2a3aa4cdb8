#pragma once
// The curves of the spectrum plot, drawn from their values and the plot's
// mapping: a line from point to point, clipped to the plot. The measured
// curve and the peak hold's go on in XOR, so drawing one again removes it
// and restores what lay beneath; the compare curve is copied.
#include "analyser/analysis/plot_mapping.h"
#include "analyser/spectrum_data.h"

enum class CurveKind { measured, compare, held };

// Points first .. count - 1 of a curve: their frequencies and the power
// ratios the mapping turns into rows.
struct CurvePoints {
  const double* frequency;
  const double* power;
  int first;
  int count;
};

// One line of a curve, in the plot's coordinates.
struct CurveSegment {
  int x1, y1, x2, y2;
  bool operator==(const CurveSegment&) const = default;
};

// An XOR curve is drawn often over the same band centres and mostly the
// same values: its cache keeps each point's last column and row with what
// they came from, compared bit for bit, and only a point whose source
// differs is computed again. The cache changes no result; whoever draws the
// curve owns it.
struct KeptColumn {
  bool valid = false;
  double frequency;
  int column;
};
struct KeptRow {
  bool valid = false;
  double power;
  int yMax, yMin;
  AxisQuantity quantity;
  int row;
};
struct CurvePointCache {
  KeptColumn columns[maxBands];
  KeptRow rows[maxBands];
};

// The segments of a curve in the order they are drawn (count - first - 1 of
// them, none for fewer than two points); returns their number. A segment of
// an XOR curve that turns at its start begins one column further right, so
// that XOR drawing does not clear the pixel it shares with the one before.
// Its points come through kept where there is one (none: each is computed).
int curveSegments(CurveKind kind, const CurvePoints& points, const PlotMapping& mapping,
                  CurvePointCache* kept, CurveSegment* segments);
// Draws the segments of a curve of the kind.
void drawCurve(CurveKind kind, const CurveSegment* segments, int count);
// Removes the XOR curve (measured or held) of the erased segments and draws
// the one of the drawn segments. A segment that stays where it was would be
// drawn twice over the same pixels, which leaves them as they are, so it is
// left out.
void replaceXorCurve(CurveKind kind, const CurveSegment* erased, int erasedCount,
                     const CurveSegment* drawn, int drawnCount);
