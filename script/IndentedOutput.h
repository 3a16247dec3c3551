#pragma once
// The scripted host's output: every line starts with two spaces per level of
// nesting, so that what a handler prints inside an event reads under it.
#include <ostream>
#include <streambuf>

namespace velmora::script {

class IndentingBuffer final : public std::streambuf {
public:
    explicit IndentingBuffer(std::streambuf* target) : target_(target) {}
    void SetDepth(int depth) { depth_ = depth; }
    int Depth() const { return depth_; }

protected:
    int_type overflow(int_type ch) override {
        if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
        if (atLineStart_ && ch != '\n')
            for (int i = 0; i < 2 * depth_; ++i)
                if (traits_type::eq_int_type(target_->sputc(' '), traits_type::eof())) return traits_type::eof();
        atLineStart_ = ch == '\n';
        return target_->sputc(traits_type::to_char_type(ch));
    }
    int sync() override { return target_->pubsync(); }

private:
    std::streambuf* target_;
    int depth_ = 0;
    bool atLineStart_ = true;
};

}  // namespace velmora::script
