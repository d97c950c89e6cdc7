/*
 * Stores, per axis, the controlling layer of each of the 16 layers in 0-based arrays, starting
 * with every layer independent. SetEntry checks all its rules before writing, so a throw leaves
 * the table unchanged, and the callbacks run only after a write.
 */
#include "chart/jointlayers.h"

#include <string>

TJointLayers::TJointLayers() {
  for (int n = 0; n < NumLayers; ++n) fX[n] = fY[n] = n + 1;
}

int TJointLayers::Entry(TChartAxis Axis, int Layer) const {
  return Layer >= 1 && Layer <= NumLayers ? Array(Axis)[Layer - 1] : Layer;
}

void TJointLayers::SetEntry(TChartAxis Axis, int Layer, int Controller) {
  if (Layer < 1 || Layer > NumLayers) return;  // no such property
  if (Controller < 1 || Controller > NumLayers)
    throw EOxlanRChartError("Destination layer " + std::to_string(Controller) + " is out of range");
  auto& Entries = Array(Axis);
  if (Controller == Layer) {
    Entries[Layer - 1] = Layer;
    return;
  }
  // Only an independent layer can control, so a join never builds a chain: if 3 follows 2, making
  // 5 follow 3 throws.
  if (Entries[Controller - 1] != Controller)
    throw EOxlanRChartError("Destination layer " + std::to_string(Controller) + " is already joined");
  std::string Followers;
  for (int k = 1; k <= NumLayers; ++k)
    if (k != Layer && Entries[k - 1] == Layer) Followers += (Followers.empty() ? "" : ", ") + std::to_string(k);
  if (!Followers.empty())
    throw EOxlanRChartError("Layer " + std::to_string(Layer) + " is joined by other layers (" + Followers + ")");
  Entries[Layer - 1] = Controller;
  if (OnJoin) OnJoin(Axis, Layer);
}

void TJointLayers::Assign(const TJointLayers& Source) {
  fX = Source.fX;
  fY = Source.fY;
  if (OnAssigned) OnAssigned();
}
