#pragma once
// A decoded sound: its name (the asset path it came from), length and format, and the
// device's own copy of the samples. Clips are shared; a source keeps the clip it plays alive.
#include <memory>
#include <string>

namespace engine {

class AudioClip {
 public:
  struct DeviceData {
    virtual ~DeviceData() = default;
  };

  AudioClip(std::string name, double length, int frequency, int channels, std::unique_ptr<DeviceData> data)
      : name_(std::move(name)), length_(length), frequency_(frequency), channels_(channels), data_(std::move(data)) {}

  const std::string& Name() const { return name_; }
  double Length() const { return length_; }  // seconds
  int Frequency() const { return frequency_; }
  int Channels() const { return channels_; }
  DeviceData* Data() const { return data_.get(); }

 private:
  std::string name_;
  double length_;
  int frequency_;
  int channels_;
  std::unique_ptr<DeviceData> data_;
};

}  // namespace engine
