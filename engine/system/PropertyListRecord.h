// PropertyListRecord: a property-list dictionary seen as a FieldRecord, so that loaders of property-list
// files read their fields through FieldReader. Property lists write numbers as text, and tools write
// them in strings too, so under this format numbers, booleans (1 or 0) and strings holding nothing but a
// number all read as numbers; a number is whole when its value is.
// Uses: base/FieldReader, platform/PropertyList.
#pragma once

#include "base/FieldReader.h"

#include <string_view>

namespace engine {

class PropertyList;

class PropertyListRecord final : public FieldRecord {
public:
    // `dictionary` may be any value: one that is not a dictionary has no entries. It must outlive the
    // record.
    PropertyListRecord(const PropertyList& dictionary, FieldPlace place)
        : FieldRecord(place)
        , dictionary_(dictionary) {}

    FieldValue get(std::string_view key) const override;

    // How a loader sees one property-list value.
    static FieldValue view(const PropertyList& value);

private:
    const PropertyList& dictionary_;
};

} // namespace engine
