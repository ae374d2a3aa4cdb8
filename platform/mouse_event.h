#pragma once
// What the mouse does, as the programs see it: a click of the left button at
// a point of the 640 x 480 picture, or a turn of the wheel.

struct MouseEvent {
  enum Kind { click, wheel } kind = click;
  int x = 0, y = 0;  // click: the picture point
  int notches = 0;   // wheel: away from the user positive, towards negative
};
