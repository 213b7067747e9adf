#include "skeleton/SkeletonFileReader.h"

#include "base/Log.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cmath>
#include <utility>

namespace engine {

namespace {

using Json = rapidjson::Value;

// Where a read happens, for the fault message; the text is only composed when a fault is reported, so
// that the many key frames of a good file cost no string work.
struct Place {
    Place(const std::string& base) // NOLINT(google-explicit-constructor)
        : base(base) {}
    Place(const std::string& base, const char* item, unsigned index)
        : base(base)
        , item(item)
        , index(index) {}
    std::string text() const { return item ? base + stringf(" %s %u", item, index) : base; }

    const std::string& base;
    const char* item = nullptr;
    unsigned index = 0;
};

// Walks one parsed document; every read names the place it reads for the fault message.
class Reader {
public:
    const std::string& fault() const { return fault_; }

    bool readFile(const Json& root, std::vector<RefPtr<SkeletonData>>& armatures) {
        if (!root.IsObject()) {
            return fail(file_, "the top level is not an object");
        }
        auto format = root.FindMember("format");
        if (format == root.MemberEnd() || !format->value.IsString() ||
            std::string(format->value.GetString()) != SkeletonFileReader::FORMAT) {
            return fail(file_, stringf("\"format\" is not \"%s\"", SkeletonFileReader::FORMAT));
        }
        int version = 0;
        if (!readInt(root, "version", version, 0, 1000000, file_, true)) {
            return false;
        }
        if (version != SkeletonFileReader::VERSION) {
            return fail(file_, stringf("version %d is not supported", version));
        }
        const Json* list = nullptr;
        if (!readArray(root, "armatures", list, file_, true)) {
            return false;
        }
        if (list->Empty()) {
            return fail(file_, "\"armatures\" is empty");
        }
        for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
            RefPtr<SkeletonData> armature;
            if (!readArmature((*list)[i], i, armature)) {
                return false;
            }
            for (const RefPtr<SkeletonData>& other : armatures) {
                if (other->getName() == armature->getName()) {
                    return fail(where(armature->getName()), "the name is used twice");
                }
            }
            armatures.push_back(armature);
        }
        return true;
    }

private:
    static std::string where(const std::string& armature) {
        return stringf("armature \"%s\"", armature.c_str());
    }

    bool fail(const Place& place, const std::string& what) {
        fault_ = place.text() + ": " + what;
        return false;
    }

    bool readArmature(const Json& value, rapidjson::SizeType index, RefPtr<SkeletonData>& out) {
        std::string place = stringf("armature %u", index);
        if (!value.IsObject()) {
            return fail(place, "is not an object");
        }
        std::string name;
        if (!readName(value, "name", name, place, true)) {
            return false;
        }
        place = where(name);
        std::vector<BoneData> bones;
        if (!readBones(value, place, bones)) {
            return false;
        }
        std::vector<MovementData> movements;
        const Json* list = nullptr;
        if (!readArray(value, "movements", list, place, false)) {
            return false;
        }
        for (rapidjson::SizeType i = 0; list && i < list->Size(); ++i) {
            MovementData movement;
            if (!readMovement((*list)[i], i, place, bones, movement)) {
                return false;
            }
            for (const MovementData& other : movements) {
                if (other.name == movement.name) {
                    return fail(place + stringf(" movement \"%s\"", movement.name.c_str()),
                                "the name is used twice");
                }
            }
            movements.push_back(std::move(movement));
        }
        auto* data = new SkeletonData(std::move(name), std::move(bones), std::move(movements));
        out = data;
        data->release();
        return true;
    }

    bool readBones(const Json& armature, const std::string& place, std::vector<BoneData>& bones) {
        const Json* list = nullptr;
        if (!readArray(armature, "bones", list, place, true)) {
            return false;
        }
        if (list->Empty()) {
            return fail(place, "\"bones\" is empty");
        }
        for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
            BoneData bone;
            if (!readBone((*list)[i], i, place, bones, bone)) {
                return false;
            }
            bones.push_back(std::move(bone));
        }
        return true;
    }

    // Bones come parent first, so a parent must already be in `earlier`; that also rules out cycles.
    bool readBone(const Json& value, rapidjson::SizeType index, const std::string& armature,
                  const std::vector<BoneData>& earlier, BoneData& bone) {
        std::string place = armature + stringf(" bone %u", index);
        if (!value.IsObject()) {
            return fail(place, "is not an object");
        }
        if (!readName(value, "name", bone.name, place, true)) {
            return false;
        }
        place = armature + stringf(" bone \"%s\"", bone.name.c_str());
        for (const BoneData& other : earlier) {
            if (other.name == bone.name) {
                return fail(place, "the name is used twice");
            }
        }
        if (!readName(value, "parent", bone.parent, place, false)) {
            return false;
        }
        if (!bone.parent.empty()) {
            for (std::size_t i = 0; i < earlier.size(); ++i) {
                if (earlier[i].name == bone.parent) {
                    bone.parentIndex = static_cast<int>(i);
                }
            }
            if (bone.parentIndex < 0) {
                return fail(place,
                            stringf("parent \"%s\" is not a bone listed before it", bone.parent.c_str()));
            }
        }
        if (!readPose(value, place, bone.pose) ||
            !readInt(value, "z", bone.zOrder, -1000000, 1000000, place)) {
            return false;
        }
        const Json* displays = nullptr;
        if (!readArray(value, "displays", displays, place, false)) {
            return false;
        }
        for (rapidjson::SizeType i = 0; displays && i < displays->Size(); ++i) {
            const Json& display = (*displays)[i];
            if (!display.IsString() || display.GetStringLength() == 0) {
                return fail(place, stringf("display %u is not a sprite frame name", i));
            }
            bone.displays.emplace_back(display.GetString(), display.GetStringLength());
        }
        bone.displayIndex = bone.displays.empty() ? -1 : 0;
        return readInt(value, "display", bone.displayIndex, -1, static_cast<int>(bone.displays.size()) - 1,
                       place);
    }

    bool readMovement(const Json& value, rapidjson::SizeType index, const std::string& armature,
                      const std::vector<BoneData>& bones, MovementData& movement) {
        std::string place = armature + stringf(" movement %u", index);
        if (!value.IsObject()) {
            return fail(place, "is not an object");
        }
        if (!readName(value, "name", movement.name, place, true)) {
            return false;
        }
        place = armature + stringf(" movement \"%s\"", movement.name.c_str());
        if (!readInt(value, "frames", movement.frameCount, 1, SkeletonFileReader::MAX_FRAMES, place, true) ||
            !readFloat(value, "frameRate", movement.frameRate, place) ||
            !readBool(value, "loop", movement.loop, place) ||
            !readInt(value, "blendFrames", movement.blendFrames, 0, SkeletonFileReader::MAX_FRAMES, place)) {
            return false;
        }
        if (!(movement.frameRate > 0.0f && movement.frameRate <= SkeletonFileReader::MAX_FRAME_RATE)) {
            return fail(place, stringf("\"frameRate\" is not above 0 and at most %g",
                                       static_cast<double>(SkeletonFileReader::MAX_FRAME_RATE)));
        }
        movement.tracks.resize(bones.size());
        return readTracks(value, place, bones, movement) && readEvents(value, place, bones, movement);
    }

    bool readTracks(const Json& value, const std::string& movementPlace, const std::vector<BoneData>& bones,
                    MovementData& movement) {
        auto member = value.FindMember("bones");
        if (member == value.MemberEnd()) {
            return true;
        }
        if (!member->value.IsObject()) {
            return fail(movementPlace, "\"bones\" is not an object");
        }
        for (auto track = member->value.MemberBegin(); track != member->value.MemberEnd(); ++track) {
            std::string boneName(track->name.GetString(), track->name.GetStringLength());
            std::string place = movementPlace + stringf(" bone \"%s\"", boneName.c_str());
            int bone = -1;
            for (std::size_t i = 0; i < bones.size(); ++i) {
                if (bones[i].name == boneName) {
                    bone = static_cast<int>(i);
                }
            }
            if (bone < 0) {
                return fail(place, "is not a bone of the armature");
            }
            std::vector<KeyFrameData>& keys = movement.tracks[static_cast<std::size_t>(bone)];
            if (!keys.empty()) {
                return fail(place, "has two lists of key frames");
            }
            if (!track->value.IsArray() || track->value.Empty()) {
                return fail(place, "the key frames are not a non-empty array");
            }
            for (rapidjson::SizeType i = 0; i < track->value.Size(); ++i) {
                KeyFrameData key;
                key.pose = bones[static_cast<std::size_t>(bone)].pose;
                int displays = static_cast<int>(bones[static_cast<std::size_t>(bone)].displays.size());
                Place keyPlace(place, "key frame", i);
                if (!readKeyFrame(track->value[i], keyPlace, movement.frameCount, displays, key)) {
                    return false;
                }
                if (!keys.empty() && key.frame <= keys.back().frame) {
                    return fail(keyPlace, "frames do not rise");
                }
                keys.push_back(key);
            }
        }
        return true;
    }

    bool readKeyFrame(const Json& value, const Place& place, int frameCount, int displays,
                      KeyFrameData& key) {
        if (!value.IsObject()) {
            return fail(place, "is not an object");
        }
        return readInt(value, "frame", key.frame, 0, frameCount - 1, place, true) &&
               readPose(value, place, key.pose) && readBool(value, "tween", key.tween, place) &&
               readInt(value, "display", key.displayIndex, -1, displays - 1, place);
    }

    bool readEvents(const Json& value, const std::string& movementPlace, const std::vector<BoneData>& bones,
                    MovementData& movement) {
        const Json* list = nullptr;
        if (!readArray(value, "events", list, movementPlace, false)) {
            return false;
        }
        for (rapidjson::SizeType i = 0; list && i < list->Size(); ++i) {
            const Json& item = (*list)[i];
            Place place(movementPlace, "event", i);
            if (!item.IsObject()) {
                return fail(place, "is not an object");
            }
            FrameEventData event;
            std::string bone;
            if (!readInt(item, "frame", event.frame, 0, movement.frameCount - 1, place, true) ||
                !readName(item, "bone", bone, place, true) ||
                !readName(item, "name", event.name, place, true)) {
                return false;
            }
            event.boneIndex = -1;
            for (std::size_t b = 0; b < bones.size(); ++b) {
                if (bones[b].name == bone) {
                    event.boneIndex = static_cast<int>(b);
                }
            }
            if (event.boneIndex < 0) {
                return fail(place, stringf("bone \"%s\" is not a bone of the armature", bone.c_str()));
            }
            if (!movement.events.empty() && event.frame < movement.events.back().frame) {
                return fail(place, "events are not in frame order");
            }
            movement.events.push_back(std::move(event));
        }
        return true;
    }

    // The optional pose fields; those left out keep the values `pose` already holds.
    bool readPose(const Json& value, const Place& place, BonePose& pose) {
        if (!readFloat(value, "x", pose.x, place) || !readFloat(value, "y", pose.y, place) ||
            !readFloat(value, "rotation", pose.rotation, place) ||
            !readFloat(value, "scaleX", pose.scaleX, place) ||
            !readFloat(value, "scaleY", pose.scaleY, place) ||
            !readFloat(value, "opacity", pose.opacity, place)) {
            return false;
        }
        if (!(pose.opacity >= 0.0f && pose.opacity <= 255.0f)) {
            return fail(place, "\"opacity\" is not within 0 to 255");
        }
        return true;
    }

    bool readFloat(const Json& object, const char* key, float& out, const Place& place) {
        auto member = object.FindMember(key);
        if (member == object.MemberEnd()) {
            return true;
        }
        if (!member->value.IsNumber()) {
            return fail(place, stringf("\"%s\" is not a number", key));
        }
        auto number = static_cast<float>(member->value.GetDouble());
        if (!std::isfinite(number)) {
            return fail(place, stringf("\"%s\" is out of range", key));
        }
        out = number;
        return true;
    }

    bool readInt(const Json& object, const char* key, int& out, int low, int high, const Place& place,
                 bool required = false) {
        auto member = object.FindMember(key);
        if (member == object.MemberEnd()) {
            return !required || fail(place, stringf("\"%s\" is missing", key));
        }
        if (!member->value.IsInt()) {
            return fail(place, stringf("\"%s\" is not a whole number", key));
        }
        int number = member->value.GetInt();
        if (number < low || number > high) {
            return fail(place, stringf("\"%s\" is %d, not within %d to %d", key, number, low, high));
        }
        out = number;
        return true;
    }

    bool readBool(const Json& object, const char* key, bool& out, const Place& place) {
        auto member = object.FindMember(key);
        if (member == object.MemberEnd()) {
            return true;
        }
        if (!member->value.IsBool()) {
            return fail(place, stringf("\"%s\" is not true or false", key));
        }
        out = member->value.GetBool();
        return true;
    }

    // A non-empty string.
    bool readName(const Json& object, const char* key, std::string& out, const Place& place, bool required) {
        auto member = object.FindMember(key);
        if (member == object.MemberEnd()) {
            return !required || fail(place, stringf("\"%s\" is missing", key));
        }
        if (!member->value.IsString() || member->value.GetStringLength() == 0) {
            return fail(place, stringf("\"%s\" is not a non-empty string", key));
        }
        out.assign(member->value.GetString(), member->value.GetStringLength());
        return true;
    }

    bool readArray(const Json& object, const char* key, const Json*& out, const Place& place, bool required) {
        auto member = object.FindMember(key);
        if (member == object.MemberEnd()) {
            return !required || fail(place, stringf("\"%s\" is missing", key));
        }
        if (!member->value.IsArray()) {
            return fail(place, stringf("\"%s\" is not an array", key));
        }
        out = &member->value;
        return true;
    }

    const std::string file_ = "file";
    std::string fault_;
};

} // namespace

bool SkeletonFileReader::parse(std::string_view text, std::vector<RefPtr<SkeletonData>>& armatures,
                               std::string& fault) {
    armatures.clear();
    rapidjson::Document document;
    // The iterative parser keeps deeply nested input off the call stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError()) {
        fault = stringf("not JSON: %s (at byte %zu)", rapidjson::GetParseError_En(document.GetParseError()),
                        document.GetErrorOffset());
        return false;
    }
    Reader reader;
    std::vector<RefPtr<SkeletonData>> read;
    if (!reader.readFile(document, read)) {
        fault = reader.fault();
        return false;
    }
    armatures = std::move(read);
    return true;
}

} // namespace engine
