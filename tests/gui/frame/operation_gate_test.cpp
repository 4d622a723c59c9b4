#include "gui/frame/OperationGate.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using rh::OperationGate;

TEST(OperationGate, WorkWaitsForTheLastOperationAndKeepsItsOrder)
{
    std::string ran;
    QObject context;
    OperationGate::whenIdle(&context, [&] { ran += "now;"; });
    EXPECT_EQ(ran, "now;");

    {
        OperationGate::Scope outer;
        {
            OperationGate::Scope inner; // the cancel test inside a running operation
            OperationGate::whenIdle(&context, [&] { ran += "open;"; });
            OperationGate::whenIdle(&context, [&] { ran += "form;"; });
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(ran, "now;") << "ran while the outer operation was still going";
    }
    EXPECT_EQ(ran, "now;");
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, "now;open;form;");
    EXPECT_FALSE(OperationGate::busy());
}

TEST(OperationGate, WorkOfAGoneWindowIsDropped)
{
    bool ran = false;
    auto context = std::make_unique<QObject>();
    {
        OperationGate::Scope running;
        OperationGate::whenIdle(context.get(), [&] { ran = true; });
        context.reset();
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}
