#pragma once

#include "core/form_definition.h"
#include "platform/qt/tform.h"

#include <QWidget>

// Puts a component on its form's client area as its definition says: its name, its designed
// bounds (the form scales them once all components exist) and what screen readers say of it.
inline void placeComponent(QWidget& component, TForm& owner,
                           const ComponentDefinition& definition) {
    component.setParent(qtForm(owner).clientArea());
    component.setObjectName(QString::fromUtf8(definition.name));
    const Bounds& bounds = definition.bounds;
    component.setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
    component.setAccessibleName(QString::fromUtf8(definition.accessibleName));
    component.setAccessibleDescription(QString::fromUtf8(definition.accessibleDescription));
}
