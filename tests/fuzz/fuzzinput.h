#pragma once

// The inputs that the fuzzers draw from their bytes, and the checks that
// every region they make must pass.

#include "framework/model/description.h"

#include <QRegion>

#include <cstdint>

class FuzzedDataProvider;

namespace fuzz {

// Ends the run with a finding when the condition does not hold.
void require(bool condition, const char *what);

// Every region must lie inside the 16-bit box.
void checkInsideBox(const QRegion &region);

// A 32-bit value: often one of the edges where arithmetic goes wrong, often
// a small one, otherwise anything.
int anyInt(FuzzedDataProvider &data);

std::int16_t anyInt16(FuzzedDataProvider &data);

// Twips per pixel, NaN, infinities and denormals included.
double anyDensity(FuzzedDataProvider &data);

// A borderless window of up to 16 controls of every kind, some inside
// frames, with lengths from the same extremes as anyInt and any Shape and
// BackStyle values, in twips or in pixels.
form::WindowDesc anyWindow(FuzzedDataProvider &data);

} // namespace fuzz
