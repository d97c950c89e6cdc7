#pragma once
// Which layer's range each layer follows, per axis. Entry n naming n itself means layer n is
// independent on that axis. A controlling layer is always independent itself, and a layer that others
// follow cannot be made to follow another.

#include <array>
#include <functional>

#include "platform/exceptions.h"

class EOxlanRChartError : public Exception { using Exception::Exception; };

enum class TChartAxis { X, Y };

class TJointLayers {
public:
  static constexpr int NumLayers = 16;

  TJointLayers();

  int XControlledBy(int Layer) const { return Entry(TChartAxis::X, Layer); }
  int YControlledBy(int Layer) const { return Entry(TChartAxis::Y, Layer); }
  // Layer n follows layer m on the axis. Raises EOxlanRChartError for a destination outside 1..16,
  // a destination that follows another layer itself, or a layer that others follow; the entry then
  // keeps its value. A real join (m != n) fires OnJoin.
  void SetXControlledBy(int Layer, int Controller) { SetEntry(TChartAxis::X, Layer, Controller); }
  void SetYControlledBy(int Layer, int Controller) { SetEntry(TChartAxis::Y, Layer, Controller); }
  int Entry(TChartAxis Axis, int Layer) const;
  void SetEntry(TChartAxis Axis, int Layer, int Controller);

  // Copies both arrays, then fires OnAssigned.
  void Assign(const TJointLayers& Source);

  // The chart applies the controller's range to the joined layer and repaints.
  std::function<void(TChartAxis Axis, int Layer)> OnJoin;
  std::function<void()> OnAssigned;

private:
  std::array<int, NumLayers> fX{}, fY{};
  std::array<int, NumLayers>& Array(TChartAxis Axis) { return Axis == TChartAxis::X ? fX : fY; }
  const std::array<int, NumLayers>& Array(TChartAxis Axis) const { return Axis == TChartAxis::X ? fX : fY; }
};
