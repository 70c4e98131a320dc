// The root of the framework's object hierarchy: TObject, the base every record, collection
// item and view derives from, and TStreamable, what an object offers to be written to and
// read back from an object stream.
#pragma once

namespace tv {

class TStream;

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = default;
  TObject& operator=(const TObject&) = default;
  virtual ~TObject() = default;
};

// A type that can travel through a TStream. Store writes exactly the fields the type's
// Load factory (registered with RegisterType) reads back, in the same order.
class TStreamable : public TObject {
 public:
  virtual void Store(TStream& stream) const = 0;
};

}  // namespace tv
