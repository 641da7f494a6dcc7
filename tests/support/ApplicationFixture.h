#pragma once

#include "platform/model/ModelToolkit.h"
#include "ui/Application.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace rilo::test {

// The whole application on the model toolkit, from its splash window on, with
// a program folder and a configuration folder of its own.
class ApplicationFixture : public ::testing::Test {
protected:
    // (Re)starts the application: the splash window is up.
    void startApplication() {
        Startup s;
        s.programFolder = dir.path();
        s.userConfigFolder = dir.path() + QStringLiteral("/config");
        app = std::make_unique<Application>(tk, s);
        app->start();
    }
    ModelWindow& splashWindow() { return static_cast<ModelWindow&>(*app->splash()->window); }

    QTemporaryDir dir;
    ModelToolkit tk;
    std::unique_ptr<Application> app;
};

} // namespace rilo::test
