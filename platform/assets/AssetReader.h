#pragma once

#include "platform/assets/AssetError.h"
#include "platform/assets/AssetFile.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{
class JsonDocument;
class JsonPath;
struct FieldInfo;
struct TypeInfo;

/// Turns the text of one asset file into an AssetFile, in two passes: Build makes the objects,
/// components and data asset and reads every plain field (nested templates are loaded and copied
/// here); Resolve then fills the reference fields, once every object of the file exists, loading
/// other files through Assets as needed. Problems are collected rather than thrown; a file with
/// any problem is unusable.
class AssetReader
{
public:
    /// aResourcePath is the file's own resource path; aFileLabel names the file in messages.
    AssetReader(std::string aResourcePath, std::string aFileLabel);
    ~AssetReader();
    AssetReader(const AssetReader&) = delete;
    AssetReader& operator=(const AssetReader&) = delete;

    bool Build(std::string_view aText);
    bool Resolve();

    /// The file being read; usable once Build and Resolve both succeeded.
    const std::shared_ptr<AssetFile>& File() const { return _file; }
    const std::vector<AssetError>& Errors() const { return _errors; }
    /// Values the file got wrong that were mended on the way in (clamped to their range); the
    /// file is still usable.
    const std::vector<AssetError>& Warnings() const { return _warnings; }

    /// Both passes; null when anything is wrong, with the problems in aErrors.
    static std::shared_ptr<AssetFile> Read(std::string_view aText, std::string aResourcePath,
                                           std::string aFileLabel, std::vector<AssetError>& aErrors);

    /// Problems kept per file; the rest are counted in one last message.
    static constexpr std::size_t MaxErrors = 32;

private:
    struct PendingReference;
    struct Context;

    std::unique_ptr<SceneObject> ReadObject(const Context& aAt);
    void ReadObjectProperties(SceneObject& aObject, const Context& aAt, bool aIsOverride);
    void ReadTransform(SceneObject& aObject, const Context& aAt);
    void ReadComponents(SceneObject& aObject, const Context& aAt);
    void ReadChildren(SceneObject& aObject, const Context& aAt);
    void ReadOverrides(SceneObject& aInstance, const Context& aAt);
    void ReadAsset(const Context& aAt);
    void ReadFields(const TypeInfo& aType, void* aOwner, const Context& aAt);
    void ReadValue(const FieldInfo& aField, const std::string& aFieldName, void* aStorage,
                   const Context& aAt);
    void ReadCurve(Curve& aCurve, const Context& aAt);
    void ReadReference(const FieldInfo& aField, const std::string& aFieldName, void* aStorage,
                       const Context& aAt);
    /// "expected <aExpected> for <kind> field `<name>`, got <what the file has>".
    void TypeError(const FieldInfo& aField, const std::string& aFieldName, const Context& aAt,
                   const std::string& aExpected);
    void CheckRange(const FieldInfo& aField, void* aStorage, const Context& aAt);
    void CheckNumberRange(const FieldInfo& aField, FieldKind aKind, void* aStorage, const Context& aAt);
    void ResolveOne(const PendingReference& aRef);

    void Error(const JsonPath& aPath, std::string aMessage, bool aAtKey = false);
    void Warning(const JsonPath& aPath, std::string aMessage);

    std::string _resourcePath;
    std::string _fileLabel;
    std::shared_ptr<AssetFile> _file;
    std::unique_ptr<JsonDocument> _doc;
    std::vector<PendingReference> _pending;
    std::vector<AssetError> _errors;
    std::vector<AssetError> _warnings;
    std::size_t _droppedErrors = 0;
};
} // namespace Platform
