#pragma once

#include "platform/db/dataset.h"

// Holds a dataset's notifications to its controls for a scope, and lets them
// go however the scope is left (an exception included).
class ControlsDisabled {
public:
    explicit ControlsDisabled(Dataset &dataset)
        : m_dataset(dataset)
    {
        m_dataset.disableControls();
    }
    ~ControlsDisabled() { m_dataset.enableControls(); }
    ControlsDisabled(const ControlsDisabled &) = delete;
    ControlsDisabled &operator=(const ControlsDisabled &) = delete;

private:
    Dataset &m_dataset;
};
