#pragma once

#include <QRect>
#include <QSize>

// Where the examination puts the picture window: never over the form, whose question, mark,
// navigation and answers the examinee needs while looking at the picture. All in screen
// coordinates, each window taken with its frame.
struct PicturePlace
{
    QRect picture; // the picture window
    QRect form;    // the form, made smaller where the picture needs its room
};

// window: the picture window's size (the picture with the viewer's margins); form: the form;
// least: the smallest the form can be with its controls whole; screen: the room of the screen.
//   - beside the form (right, left, below, above: the first side where it fits), the form as
//     it is;
//   - otherwise beside the form made smaller on one side, as far as the picture needs and
//     never below least: the side where the picture shows whole, then the one that keeps the
//     form largest;
//   - on a screen without room for the form at its least and the picture, beside the form at
//     its least size, the window made as small as the room there.
PicturePlace PlacePicture(const QSize& window, const QRect& form, const QSize& least,
                          const QRect& screen);
