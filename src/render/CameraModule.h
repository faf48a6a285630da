// The camera and the oblique projection of world points into the view.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"

struct Game;

struct CameraState {
    int16_t CameraX = 0;      // world x at the left edge of the view
    int16_t CameraY = 0;      // world y whose ground line is the top edge of the view
    float VerticalScale = 0;  // view pixels per world unit of y
    Vector3 WorkPoint;        // shared scratch point; also the projected point handed to drawing
    Zone QueryZone;           // filled by a caller right before the search or blast that reads it
};

void InitCamera(Game& g);
// Projects a world point (already rounded to whole units) into the view: result.x and result.y
// are its view position, result.z the view y of the ground point below it. Returns whether the
// point or its ground point lies in the view. The result is written in full either way; a point
// that does not fit 16 bits, or lies further than 16 bits from the camera, is off screen.
bool ProjectPoint(const Game& g, int32_t x, int32_t y, int32_t z, Vector3& result);
// Puts the ground point of p at the centre of the view; the caller clamps the camera.
void CenterCamera(Game& g, const Vector3& p);
// Turns a view point into the ground point under it: the projection undone for a point on the
// ground.
void ScreenToGround(const Game& g, Vector3& point);
