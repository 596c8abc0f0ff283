// calc-trace end to end: key labels in, state lines out.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TraceRun {
    std::vector<std::string> lines;
    std::string errors;
    int status = -1;
};

TraceRun trace(const std::string& input) {
    // Files of this test's own: the tests may run side by side (ctest -j).
    const std::string stem = ::testing::TempDir() + "calc_trace_" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                             std::to_string(getpid());
    const std::string in_path = stem + "_in.txt";
    const std::string err_path = stem + "_err.txt";
    std::ofstream(in_path, std::ios::binary) << input;
    const std::string command = std::string("'") + CALC_TRACE_PATH + "' < '" + in_path + "' 2> '" + err_path + "'";
    TraceRun run;
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) return run;
    std::string text;
    char buffer[4096];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, out)) > 0) text.append(buffer, got);
    const int status = pclose(out);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
    std::stringstream errors;
    errors << std::ifstream(err_path).rdbuf();
    run.errors = errors.str();
    std::remove(in_path.c_str());
    std::remove(err_path.c_str());
    return run;
}

const std::string start_line = "0,00\tdefault\t0.0\t0.0\t0.0\t0.0\t0\t0.0\t0.0\t0.0\t0.0\t\t2\t0\t1";

TEST(CalcTrace, TypicalRoadEndsOn200) {
    const TraceRun run = trace("1\n0\n0\nENTER\n2\n*\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 7u);
    EXPECT_EQ(run.lines[0], start_line);
    EXPECT_EQ(run.lines[3], "100,00\tdefault\t100.0\t0.0\t0.0\t0.0\t0\t0.0\t0.0\t0.0\t0.0\t100\t2\t0\t0");
    EXPECT_EQ(run.lines[6], "200,00\tdefault\t200.0\t100.0\t0.0\t0.0\t0\t0.0\t0.0\t0.0\t0.0\t\t2\t0\t1");
}

TEST(CalcTrace, ColoursFinancialKeysDonationAndFreshStart) {
    const TraceRun run = trace("1\n2\nn\nf\n4\n$ Doação\nPMT\n\nf\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 10u);
    EXPECT_EQ(run.lines[3], "12,00\tdefault\t12.0\t0.0\t0.0\t0.0\t12.0\t0.0\t0.0\t0.0\t0.0\t\t2\t0\t1");
    EXPECT_EQ(run.lines[4].substr(0, 14), "12,00\t#f39c12\t");
    EXPECT_EQ(run.lines[5].substr(0, 14), "12,0000\twhite\t");
    EXPECT_EQ(run.lines[6], run.lines[5]);  // the donation key changes nothing
    EXPECT_EQ(run.lines[7].substr(0, 18), "-0,0000\twhite\t-0.0");
    EXPECT_EQ(run.lines[8], start_line);
    EXPECT_EQ(run.lines[9].substr(0, 13), "0,00\t#f39c12\t");
}

TEST(CalcTrace, UnknownLineStopsWithStatus2) {
    const TraceRun run = trace("1\npv\n2\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.lines.size(), 2u);
    EXPECT_NE(run.errors.find("pv"), std::string::npos) << run.errors;
}

}  // namespace
