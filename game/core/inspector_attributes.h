#pragma once
// Editor attributes without members; no field carries them.

class TurnDataAttribute {};

class VexmoVector3Attribute {};
