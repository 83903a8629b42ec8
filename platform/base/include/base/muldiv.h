// MulDiv: a * b / c with a 64-bit intermediate, rounded to nearest with halves away from zero;
// -1 when c is 0 or the result does not fit in 32 bits.
#pragma once

namespace vcl {
int MulDiv(int a, int b, int c);
// The same rounding with the result clamped to the int range instead of -1 (for sizes scaled by a ratio); 0 when c
// is 0.
int MulDivClamped(int a, int b, int c);
}
