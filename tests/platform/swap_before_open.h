#pragma once

#include <QByteArray>

#include <functional>

// Runs swap once, just before the next open() of path, in the thread that opens it. This test
// program's own open() stands in front of the C library's for the libraries it loads, so a name
// can be made to lead elsewhere between a look at it and its open, every time.
void SwapBeforeOpen(const QByteArray& path, std::function<void()> swap);
