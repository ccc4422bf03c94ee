#pragma once

// The sizes the control works out for its view: its size in whole device pixels, and the size of
// the orthographic view.
namespace orbicam {

// Whole device pixels of a length of `pixels` logical pixels on a screen of `dotsPerInch` and
// `devicePixelRatio`: the length in twips over the twips of one device pixel, halves to the even
// neighbour.
int devicePixelsOf(int pixels, double dotsPerInch, double devicePixelRatio);

// The size of the orthographic view at the camera distance for a viewport of width x height pixels:
// height 2 tan(fov / 2) distance, width height * width / height. Raises the division error while
// the viewport has no height.
struct ViewSize {
    float width;
    float height;
};
ViewSize orthographicViewSize(float fieldOfView, float cameraDistance, int viewportWidth, int viewportHeight);
// The aspect ratio of a perspective projection; the same division error.
float aspectRatio(int viewportWidth, int viewportHeight);

} // namespace orbicam
