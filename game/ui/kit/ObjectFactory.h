#pragma once

#include "platform/scene/SceneObject.h"

#include <string_view>

namespace Platform
{
class Transform;
}

namespace Verdalune
{
/// Instantiates object templates from the resources.
class ObjectFactory
{
public:
    /// A copy of the template at aPath under aParent (its local position, rotation and scale as in
    /// the template), or at the scene root when aParent is null. Null, with an assertion logged,
    /// when there is no such template.
    static Platform::SceneObject* Instantiate(std::string_view aPath, Platform::Transform* aParent);

    /// The new object's own T, else the first T among its children (inactive ones too); null when
    /// the template is missing or has no T.
    template <class T>
    static T* Create(std::string_view aPath, Platform::Transform* aParent)
    {
        Platform::SceneObject* object = Instantiate(aPath, aParent);
        if (object == nullptr)
            return nullptr;
        if (T* own = object->GetComponent<T>())
            return own;
        return object->GetComponentInChildren<T>(true);
    }
};
} // namespace Verdalune
