#pragma once

#include <QRect>
#include <QSize>

// Where the examination puts the picture window so that it covers none of its answer
// controls, all in screen coordinates, the window's size and place taken with its frame:
//   - beside the form (right, left, below, above: the first side where it fits on the
//     screen), at its own size;
//   - otherwise beside the form made smaller, on the side that leaves it largest among those
//     where the picture still shows whole (picture: the window's size that shows it whole);
//   - otherwise over the form beside the answer controls, as large as the largest part of the
//     screen they leave free allows.
QRect PlacePicture(const QSize& window, const QSize& picture, const QRect& form,
                   const QRect& answers, const QRect& screen);
