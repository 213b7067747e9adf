/*
 * Parses the text of a skeleton file with RapidJSON and walks the document from the top level
 * through armatures to bones and movements, building new SkeletonData as it goes. Field reads go
 * through one shared FieldReader, which holds the fault; a false result passes straight up, so the
 * walk stops at the first problem. Within an armature the bones are read before the movements,
 * because tracks and events name bones and are resolved against the name index built from them.
 * Results gather in a local list and reach the caller only when the whole file has passed.
 */
#include "skeleton/SkeletonFileReader.h"

#include "base/FieldReader.h"
#include "base/Log.h"
#include "system/JsonRecord.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cmath>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace engine {

namespace {

using Json = rapidjson::Value;

using Record = JsonRecord;

// Walks one parsed document; every field is read through one reader, which names the place and key of
// the first fault. The caller names the file.
class Reader {
public:
    const std::string& fault() const { return fields_.fault(); }
    const std::vector<std::string>& notes() const { return fields_.notes(); }

    // Checks run from the outside in: the format and version must match before any armature is
    // looked at. Skeletons are appended to the list as they pass, so after a false result it may
    // hold some of them and must be dropped, as parse does with its local list.
    bool readFile(const Json& root, std::vector<RefPtr<SkeletonData>>& armatures) {
        if (!root.IsObject()) {
            return fail(file_, "the top level is not an object");
        }
        const Record file(root, file_);
        const FieldValue format = fields_.value(file, "format");
        // The kind is tested before the text, so a missing key and a value that is not a string
        // end in the same fault as a wrong string.
        if (format.kind != FieldValue::Kind::Text || format.text != SkeletonFileReader::FORMAT) {
            return fail(file_, stringf("\"format\" is not \"%s\"", SkeletonFileReader::FORMAT));
        }
        int version = 0;
        // The range is far wider than the one supported version so that a file of another version
        // gets the clearer message below: 2 reads fine here and is then refused as "version 2 is
        // not supported".
        if (!readInt(file, "version", version, 0, 1000000, true)) {
            return false;
        }
        if (version != SkeletonFileReader::VERSION) {
            return fail(file_, stringf("version %d is not supported", version));
        }
        const Json* list = nullptr;
        if (!readArray(file, "armatures", list, true)) {
            return false;
        }
        if (list->Empty()) {
            return fail(file_, "\"armatures\" is empty");
        }
        // Names must be unique within a file because skeletons are looked up by name alone; of two
        // with the same name, one could not be reached.
        std::unordered_set<std::string> names;
        for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
            RefPtr<SkeletonData> armature;
            if (!readArmature((*list)[i], i, armature)) {
                return false;
            }
            if (!names.insert(armature->getName()).second) {
                return fail(where(armature->getName()), "the name is used twice");
            }
            armatures.push_back(armature);
        }
        return true;
    }

private:
    static std::string where(const std::string& armature) {
        return stringf("armature \"%s\"", armature.c_str());
    }

    // Records the fault and gives the result that callers return as their own failure, so a check
    // and its message fit in one return statement.
    bool fail(const FieldPlace& place, const std::string& what) { return fields_.fail(place, what); }

    // Reads the name first, then bones, then movements. The order matters: each movement gets one
    // track per bone and finds its bones through the index that readBones fills.
    bool readArmature(const Json& value, rapidjson::SizeType index, RefPtr<SkeletonData>& out) {
        std::string place = stringf("armature %u", index);
        if (!value.IsObject()) {
            return fail(place, "is not an object");
        }
        std::string name;
        if (!readName(Record(value, place), "name", name, true)) {
            return false;
        }
        // Until the name is known, faults can only point to the armature by its index; from here
        // on they use its name, which is easier to find in the file.
        place = where(name);
        const Record armature(value, place);
        std::vector<BoneData> bones;
        if (!readBones(armature, bones)) {
            return false;
        }
        std::vector<MovementData> movements;
        const Json* list = nullptr;
        if (!readArray(armature, "movements", list, false)) {
            return false;
        }
        // The movements are optional, so the list is still null when the key is left out; both
        // this test and the loop below check for that. The size is tested before any movement is
        // read, so an oversized list costs no work.
        if (list && list->Size() > SkeletonFileReader::MAX_MOVEMENTS) {
            return fail(armature.place(), stringf("has %u movements, more than the %u an armature may have",
                                                  list->Size(), SkeletonFileReader::MAX_MOVEMENTS));
        }
        std::unordered_set<std::string> names;
        for (rapidjson::SizeType i = 0; list && i < list->Size(); ++i) {
            MovementData movement;
            if (!readMovement((*list)[i], i, place, bones, movement)) {
                return false;
            }
            if (!names.insert(movement.name).second) {
                return fail(place + stringf(" movement \"%s\"", movement.name.c_str()),
                            "the name is used twice");
            }
            movements.push_back(std::move(movement));
        }
        // The new object starts with one reference owned by this method. Assigning it to `out`
        // adds a second and release() gives up the first, which leaves `out` as the only owner.
        auto* data = new SkeletonData(std::move(name), std::move(bones), std::move(movements));
        out = data;
        data->release();
        return true;
    }

    // Fills `bones` and the name index together, so that a bone's index in the map is its position
    // in the list. Parent links, tracks and events all use that position.
    bool readBones(const Record& armature, std::vector<BoneData>& bones) {
        const Json* list = nullptr;
        if (!readArray(armature, "bones", list, true)) {
            return false;
        }
        if (list->Empty()) {
            return fail(armature.place(), "\"bones\" is empty");
        }
        if (list->Size() > SkeletonFileReader::MAX_BONES) {
            return fail(armature.place(), stringf("has %u bones, more than the %u an armature may have",
                                                  list->Size(), SkeletonFileReader::MAX_BONES));
        }
        // One Reader serves all armatures of the file. Names left from the previous armature would
        // otherwise be taken for duplicates, or be accepted as parents.
        boneIndex_.clear();
        const std::string place = armature.place().text();
        for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
            BoneData bone;
            if (!readBone((*list)[i], i, place, bone)) {
                return false;
            }
            // The size before the push is the index the bone is about to get: 0 for the first. The
            // entry is made only after the bone has been read, so a bone that names itself as
            // parent is refused, and before the move, which gives the name away.
            boneIndex_.emplace(bone.name, static_cast<int>(bones.size()));
            bones.push_back(std::move(bone));
        }
        return true;
    }

    // The index of the armature's bone named `name` among those read so far, or -1.
    int findBone(const std::string& name) const {
        const auto found = boneIndex_.find(name);
        return found == boneIndex_.end() ? -1 : found->second;
    }

    // Bones come parent first, so a parent must already be among those read; that also rules out cycles.
    bool readBone(const Json& value, rapidjson::SizeType index, const std::string& armature, BoneData& bone) {
        std::string place = armature + stringf(" bone %u", index);
        if (!value.IsObject()) {
            return fail(place, "is not an object");
        }
        if (!readName(Record(value, place), "name", bone.name, true)) {
            return false;
        }
        place = armature + stringf(" bone \"%s\"", bone.name.c_str());
        const Record record(value, place);
        if (findBone(bone.name) >= 0) {
            return fail(place, "the name is used twice");
        }
        if (!readName(record, "parent", bone.parent, false)) {
            return false;
        }
        // A bone without a parent skips the lookup and keeps the index BoneData starts with. For
        // the others the index is below the bone's own, which lets Skeleton::initWithData hang
        // each bone from a parent it has already made.
        if (!bone.parent.empty()) {
            bone.parentIndex = findBone(bone.parent);
            if (bone.parentIndex < 0) {
                return fail(place,
                            stringf("parent \"%s\" is not a bone listed before it", bone.parent.c_str()));
            }
        }
        if (!readPose(record, bone.pose) || !readInt(record, "z", bone.zOrder, -1000000, 1000000)) {
            return false;
        }
        const Json* displays = nullptr;
        if (!readArray(record, "displays", displays, false)) {
            return false;
        }
        for (rapidjson::SizeType i = 0; displays && i < displays->Size(); ++i) {
            const Json& display = (*displays)[i];
            if (!display.IsString() || display.GetStringLength() == 0) {
                return fail(place, stringf("display %u is not a sprite frame name", i));
            }
            // The length is passed along because a JSON string may contain a zero character, at
            // which a plain C string would end.
            bone.displays.emplace_back(display.GetString(), display.GetStringLength());
        }
        // The default is the first display, or -1 when there are none. An explicit "display" may
        // then run from -1 to the last index: -1 to 2 for three displays, and only -1 for none.
        bone.displayIndex = bone.displays.empty() ? -1 : 0;
        return readInt(record, "display", bone.displayIndex, -1, static_cast<int>(bone.displays.size()) - 1);
    }

    // Reads the movement's own settings before its tracks and events, because the frame count read
    // here is the limit for the frames of both.
    bool readMovement(const Json& value, rapidjson::SizeType index, const std::string& armature,
                      const std::vector<BoneData>& bones, MovementData& movement) {
        std::string place = armature + stringf(" movement %u", index);
        if (!value.IsObject()) {
            return fail(place, "is not an object");
        }
        if (!readName(Record(value, place), "name", movement.name, true)) {
            return false;
        }
        place = armature + stringf(" movement \"%s\"", movement.name.c_str());
        const Record record(value, place);
        // The chain stops at the first fault. Only "frames" is required; the other settings keep
        // the defaults of MovementData when left out, such as 60 frames per second.
        if (!readInt(record, "frames", movement.frameCount, 1, SkeletonFileReader::MAX_FRAMES, true) ||
            !readFloat(record, "frameRate", movement.frameRate) || !readBool(record, "loop", movement.loop) ||
            !readInt(record, "blendFrames", movement.blendFrames, 0, SkeletonFileReader::MAX_FRAMES)) {
            return false;
        }
        // Written as a negated "within" test so that a NaN, for which both comparisons are false,
        // would be refused too.
        if (!(movement.frameRate >= SkeletonFileReader::MIN_FRAME_RATE &&
              movement.frameRate <= SkeletonFileReader::MAX_FRAME_RATE)) {
            return fail(place, stringf("\"frameRate\" is not within %g to %g",
                                       static_cast<double>(SkeletonFileReader::MIN_FRAME_RATE),
                                       static_cast<double>(SkeletonFileReader::MAX_FRAME_RATE)));
        }
        // One list per bone, including bones the movement does not mention: tracks are indexed
        // like the bones, and an empty list means the bone stays at its rest pose.
        movement.tracks.resize(bones.size());
        return readTracks(value, place, bones, movement) && readEvents(value, place, movement);
    }

    // Reads the object that maps bone names to arrays of key frames. The members may come in any
    // order, since each finds its track through the bone's index.
    bool readTracks(const Json& value, const std::string& movementPlace, const std::vector<BoneData>& bones,
                    MovementData& movement) {
        const Record record(value, movementPlace);
        // A false answer covers both a key that was left out and one with a fault; ok() tells them
        // apart. A movement without "bones" is valid and leaves every track empty.
        if (!fields_.record(record, "bones")) {
            return fields_.ok();
        }
        const Json& tracks = *record.member("bones");
        for (auto track = tracks.MemberBegin(); track != tracks.MemberEnd(); ++track) {
            std::string boneName(track->name.GetString(), track->name.GetStringLength());
            std::string place = movementPlace + stringf(" bone \"%s\"", boneName.c_str());
            const int bone = findBone(boneName);
            if (bone < 0) {
                return fail(place, "is not a bone of the armature");
            }
            std::vector<KeyFrameData>& keys = movement.tracks[static_cast<std::size_t>(bone)];
            // RapidJSON keeps repeated member names, so the same bone can turn up twice. A track
            // that already has keys is a sure sign of that, because the next check refuses empty
            // arrays.
            if (!keys.empty()) {
                return fail(place, "has two lists of key frames");
            }
            if (!track->value.IsArray() || track->value.Empty()) {
                return fail(place, "the key frames are not a non-empty array");
            }
            // Counted before the keys are read, so a list that goes over the limit is never
            // stored. The sum runs across all movements and armatures: 199990 keys so far and a
            // list of 20 make 200010, which is refused.
            keyFrames_ += track->value.Size();
            if (keyFrames_ > SkeletonFileReader::MAX_KEY_FRAMES) {
                return fail(place,
                            stringf("brings the file's key frames to %zu, more than the %zu a file may have",
                                    keyFrames_, SkeletonFileReader::MAX_KEY_FRAMES));
            }
            for (rapidjson::SizeType i = 0; i < track->value.Size(); ++i) {
                KeyFrameData key;
                // Each key starts from the bone's rest pose, not from the key before it. If the
                // rest pose has x 10 and a key gives only "rotation", that key has x 10 even when
                // the previous key had x 50.
                key.pose = bones[static_cast<std::size_t>(bone)].pose;
                int displays = static_cast<int>(bones[static_cast<std::size_t>(bone)].displays.size());
                FieldPlace keyPlace(place, "key frame", i);
                if (!readKeyFrame(track->value[i], keyPlace, movement.frameCount, displays, key)) {
                    return false;
                }
                // Frames must rise strictly: 0, 5, 5 is refused at the third key.
                // MovementData::poseAtKey divides by the distance between two neighbouring keys,
                // which equal frames would make zero, and keyIndexNear walks the list relying on
                // its order.
                if (!keys.empty() && key.frame <= keys.back().frame) {
                    return fail(keyPlace, "frames do not rise");
                }
                keys.push_back(key);
            }
        }
        return true;
    }

    // The caller has already put the rest pose into `key`, and `displays` is the number of
    // displays of the key's bone. In a movement of 30 frames "frame" may be 0 to 29.
    bool readKeyFrame(const Json& value, const FieldPlace& place, int frameCount, int displays,
                      KeyFrameData& key) {
        if (!value.IsObject()) {
            return fail(place, "is not an object");
        }
        const Record record(value, place);
        return readInt(record, "frame", key.frame, 0, frameCount - 1, true) && readPose(record, key.pose) &&
               readBool(record, "tween", key.tween) &&
               readInt(record, "display", key.displayIndex, -1, displays - 1);
    }

    // Events are optional. Each must name a bone of the armature and lie within the movement's
    // frames, so readMovement calls this after the frame count is set.
    bool readEvents(const Json& value, const std::string& movementPlace, MovementData& movement) {
        const Json* list = nullptr;
        if (!readArray(Record(value, movementPlace), "events", list, false)) {
            return false;
        }
        for (rapidjson::SizeType i = 0; list && i < list->Size(); ++i) {
            const Json& item = (*list)[i];
            FieldPlace place(movementPlace, "event", i);
            if (!item.IsObject()) {
                return fail(place, "is not an object");
            }
            FrameEventData event;
            std::string bone;
            const Record record(item, place);
            if (!readInt(record, "frame", event.frame, 0, movement.frameCount - 1, true) ||
                !readName(record, "bone", bone, true) || !readName(record, "name", event.name, true)) {
                return false;
            }
            event.boneIndex = findBone(bone);
            if (event.boneIndex < 0) {
                return fail(place, stringf("bone \"%s\" is not a bone of the armature", bone.c_str()));
            }
            // Unlike key frames, events may share a frame: 3, 3, 7 passes and 3, 7, 5 does not.
            // Appending them as they come keeps the file's order within a frame.
            if (!movement.events.empty() && event.frame < movement.events.back().frame) {
                return fail(place, "events are not in frame order");
            }
            movement.events.push_back(std::move(event));
        }
        return true;
    }

    // The optional pose fields; those left out keep the values `pose` already holds. Numbers beyond their
    // bounds take the nearest bound, with a note.
    bool readPose(const Record& record, BonePose& pose) {
        if (!readFloat(record, "x", pose.x) || !readFloat(record, "y", pose.y) ||
            !readFloat(record, "rotation", pose.rotation) || !readFloat(record, "scaleX", pose.scaleX) ||
            !readFloat(record, "scaleY", pose.scaleY) || !readFloat(record, "opacity", pose.opacity)) {
            return false;
        }
        constexpr float position = SkeletonFileReader::MAX_POSITION;
        constexpr float rotation = SkeletonFileReader::MAX_ROTATION;
        constexpr float scale = SkeletonFileReader::MAX_SCALE;
        // Each number is corrected in place after all of them have been read: an x of 20000
        // becomes 16384 and one of -20000 becomes -16384.
        fields_.bound(record.place(), "x", &pose.x, 1, -position, position);
        fields_.bound(record.place(), "y", &pose.y, 1, -position, position);
        fields_.bound(record.place(), "rotation", &pose.rotation, 1, -rotation, rotation);
        fields_.bound(record.place(), "scaleX", &pose.scaleX, 1, -scale, scale);
        fields_.bound(record.place(), "scaleY", &pose.scaleY, 1, -scale, scale);
        // Opacity is the one pose field that is refused rather than moved to its bound. The
        // negated test also catches NaN.
        if (!(pose.opacity >= 0.0f && pose.opacity <= 255.0f)) {
            return fail(record.place(), "\"opacity\" is not within 0 to 255");
        }
        return true;
    }

    // The typed reads: a key left out keeps `out` (and is a fault where `required`).
    bool readFloat(const Record& record, const char* key, float& out) {
        // The present value of `out` is passed as the fallback, so the caller sets a default
        // simply by filling the variable beforehand.
        out = fields_.real(record, key, out);
        return fields_.ok();
    }

    bool readInt(const Record& record, const char* key, int& out, int low, int high, bool required = false) {
        // The presence check has to come first, since the read below accepts a missing key and
        // would quietly return the fallback.
        if (required && !fields_.require(record, key)) {
            return false;
        }
        out = fields_.integer(record, key, out, low, high);
        return fields_.ok();
    }

    bool readBool(const Record& record, const char* key, bool& out) {
        out = fields_.flag(record, key, out);
        return fields_.ok();
    }

    // A non-empty string.
    bool readName(const Record& record, const char* key, std::string& out, bool required) {
        if (required && !fields_.require(record, key)) {
            return false;
        }
        out = fields_.name(record, key, out);
        return fields_.ok();
    }

    // `out` is set only when the list is there. Callers start it at null, and where the key is
    // optional they must test for null before using it, because a key left out still returns true.
    bool readArray(const Record& record, const char* key, const Json*& out, bool required) {
        if (required && !fields_.require(record, key)) {
            return false;
        }
        if (fields_.list(record, key)) {
            out = record.member(key);
        }
        return fields_.ok();
    }

    const std::string file_ = "file";
    // Shared by all reads of one parse, so the first fault and the notes from every level end up
    // in one place.
    FieldReader fields_{std::string()};
    // The bones of the armature being read, by name.
    std::unordered_map<std::string, int> boneIndex_;
    // Key frames read so far in the whole file.
    std::size_t keyFrames_ = 0;
};

} // namespace

bool SkeletonFileReader::parse(std::string_view text, std::vector<RefPtr<SkeletonData>>& armatures,
                               std::string& fault, std::vector<std::string>* notes) {
    // Emptied before anything can fail, so a caller that reuses its list never finds skeletons of
    // an earlier file after a false result.
    armatures.clear();
    rapidjson::Document document;
    // The iterative parser keeps deeply nested input off the call stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError()) {
        fault = stringf("not JSON: %s (at byte %zu)", rapidjson::GetParseError_En(document.GetParseError()),
                        document.GetErrorOffset());
        return false;
    }
    // A new Reader for each parse starts the key frame count, the notes and the bone index afresh.
    Reader reader;
    std::vector<RefPtr<SkeletonData>> read;
    if (!reader.readFile(document, read)) {
        fault = reader.fault();
        return false;
    }
    // Reached only when every armature was valid, so a fault in the last one also discards those
    // read before it. The notes are likewise written only on success.
    armatures = std::move(read);
    if (notes) {
        *notes = reader.notes();
    }
    return true;
}

} // namespace engine
